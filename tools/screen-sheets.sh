#!/bin/sh
# Remakes the contact sheets of the screens as the headless runner shows
# them to a player, each screen at 1280x720 beside the same at 2400x1080:
#
#   docs/screens.png             the scripted way through every screen (ScreensRunTest)
#   docs/campaign-map-pages.png  the campaign map on a fresh profile and with
#                                every page open, page by page (CampaignMapScreenTest)
#
#     tools/screen-sheets.sh [BUILD_DIR]      (default: build)
#
# BUILD_DIR is a configured and built tree (cmake --build BUILD_DIR); the
# pictures themselves stay in BUILD_DIR/screens and BUILD_DIR/map-screens.
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac

# sheet SUITE FOLDER OUT.png CELL_W CELL_H COLUMNS
sheet() {
    rm -rf "$2"
    mkdir -p "$2"
    SKYFRAY_PICTURES="$2" "$build/tests/skyfray_tests" --gtest_filter="Sizes/$1.*"
    ASAN_OPTIONS=detect_leaks=0 "$build/tools/contentgen/contentgen" --sheet "$3" "$2" "" "$4" "$5" "$6"
    echo "$3 from $(ls "$2" | wc -l) pictures in $2"
}

sheet ScreensRunTest "$build/screens" docs/screens.png 400 241 4
sheet CampaignMapScreenTest "$build/map-screens" docs/campaign-map-pages.png 480 286 2
