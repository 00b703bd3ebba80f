// Plays offline after the first visit: every file the page fetches from its own folder is kept,
// and the network is asked first so that a new version replaces the kept one when online.
const CACHE = 'zentrak';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(['./', 'index.html', 'phone.js', 'zentrak.js', 'zentrak.wasm', 'zentrak.data',
                  'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png']
                  .concat([@ZENTRAK_FIRST_FONT_NAMES@].map((name) => 'fonts/' + name)))));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // The online board's answers (/v1/) are live: never kept, never given from the cache.
  if (request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.startsWith('/v1/')) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true}).then((kept) =>
    kept || new Response('offline', {status: 503}))));
});
