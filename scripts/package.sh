#!/usr/bin/env bash
# Installs what is missing, builds the programs in Release into build-package/ (without tests or
# benchmarks) and makes the Debian package there with CPack. The package is left as
# build-package/kletkograf_<version>_<arch>.deb; its path is the last line printed.
# Install it with: sudo apt-get install ./build-package/kletkograf_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

build="build-package"
# dpkg-shlibdeps, which computes the library dependencies, comes with dpkg-dev.
kletko_install_missing "${KLETKO_PACKAGES[@]}" dpkg-dev

# Configured every time, so a changed version or install rule is picked up.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKLETKO_TESTS=OFF \
  -DKLETKO_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/kletkograf_*.deb
(cd "$build" && cpack -G DEB >/dev/null)

package=$(ls "$build"/kletkograf_*.deb)
dpkg-deb --field "$package" Package Version Depends
echo "$package"
