#!/bin/sh
# Builds the web page into build-webapp/site (index.html, the game's
# content-named script, wasm and data, the manifest, icons and service
# worker): the content with the desktop tools first, then the game with
# Debian's emscripten, then the page's finishing step.
set -eu
cd "$(dirname "$0")/../.."
. tools/packages.sh
sh tools/install-deps $WEB_PACKAGES

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYFRAY_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target content

# Debian's emscripten finds its JavaScript tools through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-webapp -DCMAKE_BUILD_TYPE=Release -DSKYFRAY_WEB_CONTENT="$PWD/build/content" >/dev/null
cmake --build build-webapp -j"$(nproc)"
echo "The page is in build-webapp/site"
