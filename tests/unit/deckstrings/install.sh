#!/usr/bin/env bash
# Installs the deckstrings package (pinned, checked against the lock file's digest, no install
# scripts) into the folder given, for tst_deckcode's independent decoder. Without node and npm,
# or without a way to the registry, it says so and leaves the folder empty: the test then skips
# that check with a message. Never fails the run.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dest=$1
if [ -f "$dest/node_modules/deckstrings/package.json" ] && cmp -s "$here/package-lock.json" "$dest/package-lock.json"; then
  exit 0
fi
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "node or npm is not installed: the deck code test will skip the independent decoder"
  exit 0
fi
mkdir -p "$dest"
cp "$here/package.json" "$here/package-lock.json" "$dest/"
if ! (cd "$dest" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error); then
  echo "npm could not install deckstrings: the deck code test will skip the independent decoder"
  rm -rf "$dest/node_modules"
fi
exit 0
