# Shared set-up for the scripts: installs missing Debian packages and configures builds.
# Sourced, not run.
set -euo pipefail
BW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BW_JOBS="${BW_JOBS:-$(nproc)}"

bw_missing_packages() {
  local pkg missing=()
  while IFS= read -r pkg; do
    pkg="${pkg%%#*}"; pkg="$(echo "$pkg" | tr -d '[:space:]')"
    [ -z "$pkg" ] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done < "$BW_ROOT/deps/debian-packages.txt"
  echo "${missing[@]:-}"
}

bw_install_packages() {
  local missing
  missing="$(bw_missing_packages)"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing Debian packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >/dev/null
  else
    echo "setup: these Debian packages are missing. Install them as root with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends $missing" >&2
    echo "then run this command again." >&2
    exit 1
  fi
}

# bw_build DIR [cmake args...]: configure DIR with the given settings and build it.
bw_build() {
  local dir="$1"; shift
  cmake -S "$BW_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$BW_JOBS"
}

# bw_check_disk DIR GIB: say so up front when the disk holding DIR has less than GIB free, so
# that a build failing later on "No space left on device" is not a surprise.
bw_check_disk() {
  local dir="$1" need_gib="$2" free_kib
  free_kib=$(df -Pk "$dir" | awk 'NR == 2 { print $4 }')
  echo "free disk space at $dir: $((free_kib / 1048576)) GiB"
  if [ -n "$free_kib" ] && [ "$free_kib" -lt $((need_gib * 1048576)) ]; then
    echo "warning: the builds need about $need_gib GiB of free disk space; less is free" >&2
  fi
}
