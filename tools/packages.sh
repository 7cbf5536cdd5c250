# The Debian packages the game and its checks need, sourced by ./play and ./check.
PLAY_PACKAGES="cmake make g++ pkg-config libsdl2-dev libx11-dev libopenal-dev libvorbis-dev libogg-dev libstb-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libcairo2-dev librsvg2-dev libfreetype-dev libpng-dev libimagequant-dev libjpeg-dev fonts-dejavu-core"
# ./bench adds the benchmark library and the X server its window runs in.
BENCH_PACKAGES="$PLAY_PACKAGES libbenchmark-dev xvfb xauth time"
# The web build (./play web) adds Debian's emscripten and Node.js.
WEB_PACKAGES="$PLAY_PACKAGES emscripten nodejs librsvg2-bin"
# The browser test drives Debian's Chromium through playwright-core from npm;
# the window test drives the real window under Xvfb with xdotool.
CHECK_PACKAGES="$WEB_PACKAGES python3 clang-format sox googletest libgtest-dev libbenchmark-dev clang libclang-rt-dev xvfb xauth xdotool chromium"
