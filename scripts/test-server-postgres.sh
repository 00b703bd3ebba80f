#!/usr/bin/env bash
# Runs the server's tests on a real PostgreSQL: a fresh cluster made with initdb in a temporary
# folder, owned by an unprivileged user (the postgres system user when run as root), listening on
# loopback only, on a free port (or $ZENTRAK_PG_PORT), removed afterwards.
# Usage: scripts/test-server-postgres.sh [PRESET]   (default debug; the build must exist)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL is not installed (scripts/install-deps.sh)"; exit 1; }

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || useradd --system --no-create-home postgres
  as_owner=(runuser -u postgres --)
fi

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port="${ZENTRAK_PG_PORT:-}"
if [ -z "$port" ]; then
  for p in $(shuf -i 20000-60000 -n 50); do
    if port_free "$p"; then port=$p; break; fi
  done
fi
[ -n "$port" ] || { echo "no free port for PostgreSQL"; exit 1; }

dir=$(mktemp -d /tmp/zentrak-pg-XXXXXX)
chmod 755 "$dir"
[ ${#as_owner[@]} -eq 0 ] || chown postgres "$dir"
stop() {
  "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT

"${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U zentrak --auth=trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log"; exit 1; }
"${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-h 127.0.0.1 -p $port -k $dir -c max_connections=200 -c fsync=on" start >/dev/null ||
  { cat "$dir/server.log"; exit 1; }

export ZENTRAK_TEST_POSTGRES="postgresql://zentrak@127.0.0.1:$port/postgres"
echo "PostgreSQL on 127.0.0.1:$port"
ctest --preset "$preset" -L server --output-on-failure -j4
