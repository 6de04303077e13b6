#!/usr/bin/env bash
# scripts/lib.sh on a machine of fakes: ensure_packages installs every missing package in one round,
# with one line said and apt's output in build/apt.log; a failed install shows the log's end and
# fails; node_packages asks for Debian's Node.js and npm only where the machine has none.
#   tests/scripts/EnsurePackages.sh LIB_SH
set -euo pipefail
lib=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/repo"
for tool in bash sh grep mkdir tail env id cat tr; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
# Installed: "have" alone. apt-get says a lot, as dpkg does, and fails for a package named "broken".
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
[ "$3" = have ] && echo "install ok installed"
exit 0
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "$*" >>"$CALLS"
i=0; while [ $i -lt 500 ]; do echo "Unpacking something ($i) ..."; i=$((i + 1)); done
case "$*" in *broken*) echo "E: Unable to locate package broken"; exit 100 ;; esac
exit 0
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
export CALLS=$work/calls
fail() { echo "FAIL: $*" >&2; exit 1; }
# lib.sh's function, run with the fakes alone on the PATH.
run() { PATH=$work/bin bash -c "source '$lib' && $*"; }
cd "$work/repo"

out=$(run ensure_packages have one two three 2>&1)
[ "$(grep -c install "$CALLS")" = 1 ] || fail "not one round of installing: $(cat "$CALLS")"
grep -q "install -y -qq one two three$" "$CALLS" || fail "not every missing package at once: $(cat "$CALLS")"
[ "$(echo "$out" | grep -c .)" = 1 ] || fail "more than one line said: $(echo "$out" | head -3)"
[ "$(grep -c Unpacking build/apt.log)" = 1000 ] || fail "apt's output is not in build/apt.log"

: >"$CALLS"
run ensure_packages have >/dev/null
[ ! -s "$CALLS" ] || fail "apt-get ran with nothing missing"

if out=$(run ensure_packages broken 2>&1); then fail "a failed install passed"; fi
echo "$out" | grep -q "Unable to locate package broken" || fail "a failure does not show the end of the log: $(echo "$out" | tail -3)"
[ "$(echo "$out" | grep -c .)" -le 23 ] || fail "a failure shows the whole log"

[ "$(run node_packages | tr '\n' ' ')" = "nodejs npm " ] || fail "no Node.js, and none asked for"
ln -s "$(command -v cat)" "$work/bin/node"
ln -s "$(command -v cat)" "$work/bin/npm"
[ -z "$(run node_packages)" ] || fail "Debian's Node.js asked for beside the machine's own"
echo "ensure_packages and node_packages: as promised"
