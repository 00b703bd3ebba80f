#!/usr/bin/env python3
"""Serves the web build's folder as a static host would (nginx with gzip_static, see README).

Each file is sent as the build compressed it beside itself: x.br to a browser that takes brotli,
x.gz to one that takes gzip, else x itself, with its Content-Encoding, its type (application/wasm
for the game, so that it compiles while it downloads) and cache headers: the fonts, which never
change, for a week; everything else revalidated (ETag) on each visit, so a new build is seen at
once and an unchanged file costs a 304.

Usage: serve-web.py FOLDER [--bind ADDRESS] [--port N]   (port 0: any free one; the first line
printed is the address served)
"""
import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
    '.svg': 'image/svg+xml', '.png': 'image/png', '.ttf': 'font/ttf', '.ttc': 'font/collection',
}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))  # in order of preference
LONG_LIVED = ('/fonts/',)  # files that never change under their name


def accepted_encodings(header):
    """The content codings a request's Accept-Encoding takes (those with q > 0)."""
    taken = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        q = params.strip()
        if q.startswith('q='):
            try:
                if float(q[2:]) <= 0:
                    continue
            except ValueError:
                continue
        if name.strip():
            taken.add(name.strip().lower())
    return taken


class Handler(http.server.BaseHTTPRequestHandler):
    root = ''
    protocol_version = 'HTTP/1.1'  # keeps connections open between the page's files

    def do_HEAD(self):
        self.respond(with_body=False)

    def do_GET(self):
        self.respond(with_body=True)

    def resolve(self):
        """The file a request names, inside the root only; None when there is none."""
        path = self.path.split('?', 1)[0].split('#', 1)[0]
        path = urllib.parse.unquote(path)
        if path.endswith('/'):
            path += 'index.html'
        file = os.path.realpath(os.path.join(self.root, path.lstrip('/')))
        if not file.startswith(self.root + os.sep) or not os.path.isfile(file):
            return None, path
        return file, path

    def respond(self, with_body):
        file, path = self.resolve()
        if file is None:
            self.send_error(404)
            return
        taken = accepted_encodings(self.headers.get('Accept-Encoding'))
        encoding, sent = None, file
        for name, suffix in ENCODINGS:
            if name in taken and os.path.isfile(file + suffix):
                encoding, sent = name, file + suffix
                break
        stat = os.stat(sent)
        etag = '"%x-%x%s"' % (int(stat.st_mtime_ns // 1000), stat.st_size, '-' + encoding if encoding else '')
        headers = {
            'Content-Type': TYPES.get(os.path.splitext(file)[1], 'application/octet-stream'),
            'Cache-Control': ('public, max-age=604800' if path.startswith(LONG_LIVED) else 'no-cache'),
            'ETag': etag,
            'Last-Modified': email.utils.formatdate(stat.st_mtime, usegmt=True),
            'Vary': 'Accept-Encoding',
        }
        if encoding:
            headers['Content-Encoding'] = encoding
        if etag in [t.strip() for t in (self.headers.get('If-None-Match') or '').split(',')]:
            self.send_response(304)
            for name, value in headers.items():
                if name != 'Content-Type':
                    self.send_header(name, value)
            self.end_headers()
            return
        self.send_response(200)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header('Content-Length', str(stat.st_size))
        self.end_headers()
        if with_body:
            with open(sent, 'rb') as body:
                while chunk := body.read(1 << 16):
                    self.wfile.write(chunk)

    def log_message(self, format, *args):  # one short line a request, on standard error
        sys.stderr.write('%s %s\n' % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description='Serves the web build as a static host would.')
    parser.add_argument('folder')
    parser.add_argument('--bind', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    args = parser.parse_args()
    Handler.root = os.path.realpath(args.folder)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), Handler)
    print('serving http://%s:%d/' % (args.bind, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
