# The Debian packages the game and its checks need, sourced by ./play and ./check.
PLAY_PACKAGES="cmake make g++ pkg-config libsdl2-dev libopenal-dev libvorbis-dev libogg-dev libstb-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libcairo2-dev librsvg2-dev libfreetype-dev libpng-dev fonts-dejavu-core"
CHECK_PACKAGES="$PLAY_PACKAGES sox googletest libgtest-dev libbenchmark-dev clang libclang-rt-dev emscripten nodejs xvfb xauth"
