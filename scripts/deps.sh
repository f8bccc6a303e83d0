# Sourced by the run and test scripts: makes sure the Debian packages the
# build needs are there, installing them when running as root.
quire_need_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing ${missing[*]} ..."
    apt-get -o DPkg::Lock::Timeout=600 update -qq >/dev/null &&
      DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null ||
      { echo "Could not install: ${missing[*]}" >&2; return 1; }
  else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}

QUIRE_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libncurses-dev libcmark-gfm-dev libcmark-gfm-extensions-dev libutf8proc-dev)
QUIRE_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev tmux clang clang-tidy stress)
# The web reader's build and its browser tests (scripts/web-build, tests/web).
QUIRE_WEB_PACKAGES=(emscripten python3 python3-fonttools fonts-dejavu-core chromium)

# The browser tests' client (playwright-core, from npm, by tests/web's
# lock file) in tests/web/node_modules; it drives the system's Chromium
# and downloads no browser.
quire_browser_client() {
  export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
  cmp -s tests/web/package-lock.json tests/web/node_modules/.package-lock.json ||
    npm ci --prefix tests/web --no-audit --no-fund --loglevel=error >/dev/null
}
