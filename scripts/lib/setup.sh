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

# Compiler cache: every checkout on this machine shares one cache outside the repository
# (ccache's default, ~/.cache/ccache, unless CCACHE_DIR says otherwise). Paths under the checkout
# are hashed relative to it and the build folder is left out of the hash, so a fresh clone in
# another folder reuses the objects an earlier build compiled.
bw_ccache_env() {
  command -v ccache >/dev/null || return 1
  export CCACHE_BASEDIR="$BW_ROOT" CCACHE_NOHASHDIR=1
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
}

# bw_build DIR [cmake args...]: configure DIR with the given settings and build it.
bw_build() {
  local dir="$1"; shift
  local launcher=()
  if bw_ccache_env; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$BW_ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null || return
  cmake --build "$dir" -j "$BW_JOBS"
}

# bw_stage NAME COMMAND...: runs one stage of a script and notes how long it took; bw_stage_report
# prints the list.
BW_STAGES=()
bw_stage() {
  local name="$1"; shift
  local start=$SECONDS rc=0
  echo "== $name"
  "$@" || rc=$?
  BW_STAGES+=("$(printf '%4d:%02d  %s' $(((SECONDS - start) / 60)) $(((SECONDS - start) % 60)) "$name")")
  return $rc
}

bw_stage_report() {
  echo "== time per stage (min:s)"
  printf '%s\n' "${BW_STAGES[@]}"
  if bw_ccache_env; then
    ccache --show-stats 2>/dev/null | grep -E '^(Cacheable calls|  Hits|  Misses|Cache size)' || true
  fi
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
