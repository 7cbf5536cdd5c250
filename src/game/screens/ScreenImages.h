#pragma once

#include <array>

// Every fixed image that the game's screens load, in one table, so that the
// content check loads exactly what the screens ask for. The screens take
// their names from the constants; the campaign map's own pages are named by
// campaign and page and checked with the campaigns.
namespace ScreenImages {

// How a screen loads an image: a game image is drawn at its pixel size times
// half the world scale, a UI image also shrinks with the interface scale,
// and a picture covers the display with clamped edges.
enum class Kind { Game, Ui, Picture };

struct Entry {
    const char* name;
    Kind kind;
    float scale;  // on top of the kind's own scale
};

inline constexpr const char* SPLASH_BG = "menu/splash_bg.jpg";
inline constexpr const char* SPLASH_LOGO = "menu/zqv.png";
inline constexpr const char* MAIN_BG = "menu/main_bg.jpg";
inline constexpr const char* MAIN_CLOUDS = "menu/main_clouds.png";
inline constexpr const char* MAIN_CLOUD_1 = "menu/main_cloud_1.png";
inline constexpr const char* MAIN_CLOUD_2 = "menu/main_cloud_2.png";
inline constexpr const char* MAIN_CLOUD_3 = "menu/main_cloud_3.png";
inline constexpr const char* MAIN_WAVE = "menu/main_wave.png";
inline constexpr const char* LOGO = "menu/logo.png";
inline constexpr const char* ABOUT = "menu/about.png";
inline constexpr const char* AUDIO_ON = "menu/audio_on.png";
inline constexpr const char* AUDIO_OFF = "menu/audio_off.png";
inline constexpr const char* BACK = "menu/back_screen.png";
inline constexpr const char* CONTINUE = "menu/continue.png";
inline constexpr const char* MENU = "menu/menu.png";
inline constexpr const char* RESTART = "menu/restart.png";
inline constexpr const char* NEXT = "menu/next.png";
inline constexpr const char* HELP = "menu/settings.png";
inline constexpr const char* ASSISTS = "menu/assists.png";
inline constexpr const char* DIALOG = "menu/dialog.png";
inline constexpr const char* YES = "menu/yes.png";
inline constexpr const char* NO = "menu/no.png";
inline constexpr const char* END = "menu/end.jpg";
inline constexpr const char* PAUSE_BG = "menu/pause_bg.png";
inline constexpr const char* HELP_BOX = "menu/help/button.png";
inline constexpr const char* HELP_BOX_SELECTED = "menu/help/button-selected.png";
inline constexpr const char* HELP_ROTATE = "menu/help/rotate.png";
inline constexpr const char* HELP_JOYSTICK = "menu/joy.png";
inline constexpr const char* HELP_JOYSTICK_KNOB = "menu/joy_knob.png";
inline constexpr const char* PAGE_DOT_SELECTED = "menu/page_dot_selected.png";
inline constexpr const char* PAGE_DOT = "menu/page_dot.png";
inline constexpr const char* PIN = "mission/mission.png";
inline constexpr const char* PATH_DOT = "mission/path.png";
inline constexpr const char* STAR_PARTICLE = "menu/star_particle.png";
inline constexpr const char* MORE_STARS = "menu/white_round.png";
inline constexpr const char* SEA = "menu/sea.png";
inline constexpr const char* UP_SKY = "menu/up_sky.png";
inline constexpr const char* UP_CLOUDS = "menu/up_clouds.png";
inline constexpr const char* SIDE_CLOUDS_LEFT = "menu/side_clouds_left.png";
inline constexpr const char* SIDE_CLOUDS_RIGHT = "menu/side_clouds_right.png";
inline constexpr const char* CHOOSER_BG = "menu/bg.jpg";

// Scales the screens load with beyond the kind's own.
inline constexpr float SPLASH_LOGO_SCALE = 0.6f;  // 0.3 of the pixels instead of 0.5
inline constexpr float ABOUT_SCALE = 0.5f;        // 0.25 of the pixels instead of 0.5
inline constexpr float PIN_SCALE = 0.7f;
inline constexpr float HELP_PICTURE_SCALE = 0.7f;

inline constexpr std::array<Entry, 41> ALL{{
    {SPLASH_BG, Kind::Picture, 1},
    {SPLASH_LOGO, Kind::Ui, SPLASH_LOGO_SCALE},
    {MAIN_BG, Kind::Picture, 1},
    {MAIN_CLOUDS, Kind::Picture, 1},
    {MAIN_CLOUD_1, Kind::Picture, 1},
    {MAIN_CLOUD_2, Kind::Picture, 1},
    {MAIN_CLOUD_3, Kind::Picture, 1},
    {MAIN_WAVE, Kind::Picture, 1},
    {LOGO, Kind::Ui, 1},
    {ABOUT, Kind::Ui, ABOUT_SCALE},
    {AUDIO_ON, Kind::Ui, 1},
    {AUDIO_OFF, Kind::Ui, 1},
    {BACK, Kind::Ui, 1},
    {CONTINUE, Kind::Ui, 1},
    {MENU, Kind::Ui, 1},
    {RESTART, Kind::Ui, 1},
    {NEXT, Kind::Ui, 1},
    {HELP, Kind::Ui, 1},
    {ASSISTS, Kind::Ui, 1},
    {DIALOG, Kind::Ui, 1},
    {YES, Kind::Ui, 1},
    {NO, Kind::Ui, 1},
    {END, Kind::Picture, 1},
    {PAUSE_BG, Kind::Game, 1},
    {HELP_BOX, Kind::Game, 1},
    {HELP_BOX_SELECTED, Kind::Game, 1},
    {HELP_ROTATE, Kind::Game, HELP_PICTURE_SCALE},
    {HELP_JOYSTICK, Kind::Game, HELP_PICTURE_SCALE},
    {HELP_JOYSTICK_KNOB, Kind::Game, HELP_PICTURE_SCALE},
    {PAGE_DOT_SELECTED, Kind::Ui, 1},
    {PAGE_DOT, Kind::Ui, 1},
    {PIN, Kind::Ui, PIN_SCALE},
    {PATH_DOT, Kind::Ui, 1},
    {STAR_PARTICLE, Kind::Game, 1},
    {MORE_STARS, Kind::Ui, 1},
    {SEA, Kind::Game, 1},
    {UP_SKY, Kind::Game, 1},
    {UP_CLOUDS, Kind::Game, 1},
    {SIDE_CLOUDS_LEFT, Kind::Game, 1},
    {SIDE_CLOUDS_RIGHT, Kind::Game, 1},
    {CHOOSER_BG, Kind::Picture, 1},
}};

}  // namespace ScreenImages
