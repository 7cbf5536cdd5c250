/*
 * Turns a file name into a shared element tree, through the installed cache when there is one.
 */
#include "framework/data/QXmlDocuments.h"

#include "framework/data/QFile.h"
#include "framework/data/Stream.h"

namespace {

// Content is read on one thread.
QXmlDocuments* g_installed = nullptr;

std::shared_ptr<const QXmlObject> parse(const std::string& filename) {
    std::unique_ptr<Stream> stream = QFile::open(filename);
    if (!stream) return nullptr;
    return std::make_shared<const QXmlObject>(QXmlObject::read(*stream));
}

}  // namespace

std::shared_ptr<const QXmlObject> QXmlDocuments::read(const std::string& filename) {
    if (!g_installed) return parse(filename);
    auto [entry, fresh] = g_installed->m_documents.try_emplace(filename);
    // A missing file leaves a null entry, so later reads return null without opening it again.
    if (fresh) entry->second = parse(filename);
    return entry->second;
}

// The pointer is not owned: install null before the cache dies.
void QXmlDocuments::install(QXmlDocuments* documents) { g_installed = documents; }
