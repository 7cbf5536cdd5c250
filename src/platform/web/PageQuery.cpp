/*
 * Turns the page address's query into run options and lets the runner's own argument parser judge
 * each value. `parsePageQuery` cuts the query into pairs and decodes them, `flagFor` maps a key to
 * a command-line flag, and `apply` parses that flag alone and copies the one field it stands for.
 * A pair that fails is logged and leaves the options gathered so far as they were.
 */
#include "platform/web/PageQuery.h"

#include <cctype>
#include <vector>

#include "platform/common/HexDigit.h"
#include "platform/web/PrintableText.h"

namespace platform {

namespace {

// The runner's flag for a query key, with whether it takes a value.
bool flagFor(const std::string& key, std::string& flag, bool& takesValue) {
    if (key == "mission" || key == "seed") {
        flag = "--" + key;
        takesValue = true;
        return true;
    }
    if (key == "test") {
        flag = "--test-mode";
        takesValue = false;
        return true;
    }
    return false;
}

// `pair` is the option as the address has it, for the log: decoded text may
// hold characters a log line cannot show.
void apply(std::string_view pair, const std::string& key, const std::string& value, bool hasValue, RunOptions& options,
           const std::function<void(std::string_view)>& log) {
    std::string flag;
    bool takesValue = false;
    if (!flagFor(key, flag, takesValue)) {
        log("page address: unknown option \"" + std::string(pair.substr(0, pair.find('='))) + "\" ignored");
        return;
    }
    std::vector<std::string> arguments{flag};
    if (takesValue) {
        // "seed" and "seed=" both stop here, so the parser never sees the flag without its value.
        if (!hasValue || value.empty()) {
            log("page address: \"" + std::string(pair.substr(0, pair.find('='))) + "\" needs a value; ignored");
            return;
        }
        arguments.push_back(value);
    }
    std::string error;
    auto parsed = parseRunOptions(arguments, error);
    if (!parsed) {
        log("page address: " + std::string(pair) + ": " + printableText(error) + "; ignored");
        return;
    }
    // `parsed` knows just this one option, so copying it whole would lose what earlier pairs set.
    // Of a repeated key the last accepted value wins.
    if (key == "mission") options.mission = parsed->mission;
    if (key == "seed") options.seed = parsed->seed;
    if (key == "test") options.testMode = true;
}

}  // namespace

std::string decodeQueryComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A; the two digits are then skipped, and the
            // loop's own step passes the percent sign.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

RunOptions parsePageQuery(std::string_view query, const std::function<void(std::string_view)>& log) {
    RunOptions options;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        // Decoding comes after the cuts at '&' and '=', so a "%26" inside a value becomes an
        // ampersand there and does not start a new pair.
        const std::string key = decodeQueryComponent(pair.substr(0, equals));
        const bool hasValue = equals != std::string_view::npos;
        const std::string value = hasValue ? decodeQueryComponent(pair.substr(equals + 1)) : std::string();
        apply(pair, key, value, hasValue, options, log);
    }
    return options;
}

}  // namespace platform
