// Feeds arbitrary bytes to the model file reader as "obj/objs.xml", with the
// fixture weapon file beside it. Bad entries are logged and skipped; no
// input may crash the reader or leave a null model in the catalogue.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/core/QContext.h"
#include "game/models/Model.h"
#include "game/models/ModelCatalog.h"
#include "game/models/ModelFileReader.h"
#include "support/FakeHost.h"
#include "support/FakeWorld.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FakeHost host;
    static FakeContent content;
    static FakePreferences preferences;
    content.add("obj/objs", platform::AssetKind::Data, std::string(reinterpret_cast<const char*>(data), size));
    platform::Platform services;
    services.host = &host;
    services.content = &content;
    services.preferences = &preferences;
    QContext::instance().attach(services);
    host.logLines.clear();

    TestEngine world;
    ModelCatalog catalog;
    ModelFileReader reader(world, catalog);
    reader.readObjectFile("obj/objs.xml");
    for (const auto& [id, model] : catalog.m_objModels) {
        check(model != nullptr && catalog.find(id) == model.get());
        // Loading the images of a model whose images are all missing.
        catalog.model(world, id, Color());
    }
    return 0;
}
