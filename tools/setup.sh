#!/usr/bin/env bash
# Installs what this machine lacks for running (`setup.sh run`) or testing (`setup.sh test`) the
# program: the packages, the i386 architecture for Wine's 32-bit half and the zh_CN.UTF-8 locale.
# Says nothing and installs nothing when all is there; tools/setup.py decides what is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
purpose=${1:-test}
if ! command -v python3 >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "This machine lacks python3, which tools/$purpose.sh needs first. Run as root (for example with sudo):" >&2
    printf '\n    bash %q %s\n\n' "$here/setup.sh" "$purpose" >&2
    exit 1
  fi
  echo "setup: installing python3"
  DEBIAN_FRONTEND=noninteractive apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends python3
fi
exec python3 "$here/setup.py" "$purpose"
