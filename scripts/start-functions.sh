#!/usr/bin/env bash
# Writes shell/start-functions.txt: the program's own functions that a start runs, from the launch
# to the login screen drawn, one linker name a line. The link puts them together at the front of
# the program's code (CMakeLists.txt), so that a start pages in little more of it than it runs.
# Run it again after changing what a start does: a name that is gone is passed over, and a
# function a start newly runs merely lies elsewhere until then. The start is followed under
# valgrind's callgrind, against the stand-in back-end; it takes about a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }
bash scripts/build.sh staffride staffride-devserver
build_dir=${STAFFRIDE_BUILD_DIR:-build}
out=shell/start-functions.txt

work=$(mktemp -d)
server_pid=
app_pid=
# shellcheck disable=SC2317  # reached through the trap
stop_all() {
  for pid in "$app_pid" "$server_pid"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop_all EXIT

"$build_dir/devserver/staffride-devserver" --port 0 --data "$work/server" >"$work/server.log" &
server_pid=$!
for _ in $(seq 1 150); do
  grep -q "listening on" "$work/server.log" && break
  sleep 0.2
done
url=$(sed -n 's/.*listening on //p' "$work/server.log")
[ -n "$url" ] || { echo "staffride-devserver did not start" >&2; exit 1; }

# A home of its own, past the welcome pages: the start the start-up bench measures.
home=$work/home
mkdir -p "$home/config/staffride"
printf '[General]\nINFO_IS_NOT_FIRST_USER=true\n' >"$home/config/staffride/staffride.conf"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
  QT_QPA_PLATFORM=offscreen STAFFRIDE_API_BASE_URL="$url/zep/api" \
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/start.out" \
  "$build_dir/shell/staffride" >"$work/app.log" 2>&1 &
app_pid=$!

# Every dump holds what ran since the one before: the names of the functions run in this
# program, from the name tables of all of them.
names() {
  awk -v program="$build_dir/shell/staffride" '
    match($0, /^c?(ob|fn)=\([0-9]+\)/) {
      kind = substr($0, RSTART, RLENGTH); id = kind; sub(/=.*/, "", kind); sub(/^[^(]*/, "", id)
      name = substr($0, RLENGTH + 2)
      table = (kind ~ /ob$/) ? "ob" : "fn"
      if (name != "") names[table, id] = name
      if (kind == "ob") object = names["ob", id]
      if (kind == "fn" && index(object, program) && names["fn", id] !~ /^(0x|\(below main\))/) {
        fn = names["fn", id]; sub(/'\''[0-9]+$/, "", fn); print fn
      }
    }' "$work"/start.out.* 2>/dev/null | sort -u
}

# Until the login screen has been built, then a while longer for it to be drawn.
login=_ZN19LoginViewController8initViewEv
for _ in $(seq 1 120); do
  sleep 2
  kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; exit 1; }
  callgrind_control --dump "$app_pid" >/dev/null 2>&1
  names | grep -qx "$login" && break
done
names | grep -qx "$login" || { echo "the start did not reach the login screen" >&2; exit 1; }
sleep 5
callgrind_control --dump "$app_pid" >/dev/null 2>&1
names >"$out"
echo "$(wc -l <"$out") functions written to $out"
