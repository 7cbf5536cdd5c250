/*
 * Splits the packaged list into lines and stores each key with its trimmed value in the context,
 * once per filled map.
 */
#include "framework/data/ConfigurationList.h"

#include <string_view>

#include "framework/core/QContext.h"
#include "framework/data/QStringUtil.h"

void loadConfigurationList(QContext& context) {
    if (!context.resources.empty()) return;
    const platform::ContentStore* content = context.platform().content;
    if (!content) return;
    auto bytes = content->load("resources", platform::AssetKind::Data);
    if (!bytes) return;
    // The views below point into this string, so it must outlive the loop.
    std::string text = QStringUtil::fromByteArray(*bytes);
    std::string_view rest = text;
    while (true) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Only the first colon splits: "a: b:c" gives key "a" and value "b:c".
        size_t colon = line.find(':');
        if (colon != line.npos && colon > 0) {
            bool added =
                context.resources
                    .emplace(std::string(line.substr(0, colon)), std::string(QStringUtil::trim(line.substr(colon + 1))))
                    .second;
            // emplace keeps the first value of a repeated key.
            if (!added) return;
        }
        if (end == rest.npos) return;
        rest.remove_prefix(end + 1);
    }
}
