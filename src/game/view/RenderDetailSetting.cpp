/*
 * Reads, cycles, names and stores the picture setting, and passes it to the host if there is one.
 */
#include "game/view/RenderDetailSetting.h"

#include "framework/core/QContext.h"
#include "framework/shell/QSettings.h"

using platform::RenderDetail;

RenderDetail RenderDetailSetting::stored(const QSettings* settings) {
    const int value = settings ? settings->getInt(KEY, int(RenderDetail::Balanced)) : int(RenderDetail::Balanced);
    // The range test needs Sharp to stay the lowest of the three values and Fast the highest, with
    // no gaps between them.
    if (value < int(RenderDetail::Sharp) || value > int(RenderDetail::Fast)) return RenderDetail::Balanced;
    return RenderDetail(value);
}

RenderDetail RenderDetailSetting::next(RenderDetail detail) {
    switch (detail) {
        case RenderDetail::Sharp:
            return RenderDetail::Balanced;
        case RenderDetail::Balanced:
            return RenderDetail::Fast;
        case RenderDetail::Fast:
            break;
    }
    // Fast leaves the switch and wraps round to the first choice.
    return RenderDetail::Sharp;
}

std::string RenderDetailSetting::label(RenderDetail detail) {
    switch (detail) {
        case RenderDetail::Sharp:
            return "Sharp picture";
        case RenderDetail::Fast:
            return "Fast picture";
        case RenderDetail::Balanced:
            break;
    }
    return "Balanced picture";
}

void RenderDetailSetting::apply(QContext& context, RenderDetail detail) {
    // Without a host the choice has no effect here, but choose has already stored it.
    if (platform::Host* host = context.platform().host) host->setRenderDetail(detail);
}

void RenderDetailSetting::choose(QSettings* settings, QContext& context, RenderDetail detail) {
    if (settings) settings->setInt(KEY, int(detail));
    // The choice takes effect even when there are no settings to keep it in.
    apply(context, detail);
}
