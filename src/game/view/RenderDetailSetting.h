#pragma once

#include <string>

#include "platform/host.h"

class QContext;
class QSettings;

// The player's picture setting: Sharp, Balanced (the default) or Fast, kept
// in the preferences and handed to the host, which sizes its drawing buffer
// by it. A weak phone's GPU asked to fill three million pixels a frame runs
// late; Fast gives it a third of them.
namespace RenderDetailSetting {

constexpr const char* KEY = "render";

// The stored choice; Balanced when none is stored or the stored value is
// none of the three.
platform::RenderDetail stored(const QSettings* settings);
// The choice after `detail`, round the three in turn.
platform::RenderDetail next(platform::RenderDetail detail);
// "Sharp picture" ...: the text of the setting's button.
std::string label(platform::RenderDetail detail);
// Hands the choice to the host.
void apply(QContext& context, platform::RenderDetail detail);
// Stores the choice and hands it to the host.
void choose(QSettings* settings, QContext& context, platform::RenderDetail detail);

}  // namespace RenderDetailSetting
