#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "framework/data/QXmlObject.h"

// The parsed data files of one pass over the content. A tool that loads the
// same file many times (the content check loads a scene for every mission
// that names it) installs one, and each file is read and parsed once; without
// one, every read parses the file anew and nothing is kept, as the game wants
// for files it reads once per mission.
class QXmlDocuments {
public:
    QXmlDocuments() = default;
    QXmlDocuments(const QXmlDocuments&) = delete;
    QXmlDocuments& operator=(const QXmlDocuments&) = delete;

    // The root element of the packaged file, or null when it is missing.
    static std::shared_ptr<const QXmlObject> read(const std::string& filename);

    // The cache read() keeps its documents in from now on; null: none.
    static void install(QXmlDocuments* documents);

    // Documents read so far (a missing file counts once too).
    size_t size() const { return m_documents.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const QXmlObject>> m_documents;
};
