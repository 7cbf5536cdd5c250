#pragma once

#include <memory>
#include <vector>

class QAudioSource;
class QContext;

// The object the audio players live on: effects, the engine loop and the
// music all play on players added here, so that pausing "every player of the
// anchor" pauses the game's whole sound. Attaching a new host to the context
// lets every player go.
class QAudioAnchor {
public:
    // The anchor of the process's one context.
    static QAudioAnchor& of(QContext& context);

    std::shared_ptr<QAudioSource> addAudioSource();
    // The first player, or null when there is none.
    QAudioSource* getAudioSource() const { return m_sources.empty() ? nullptr : m_sources.front().get(); }
    void removeAudioSource(const QAudioSource* source);
    const std::vector<std::shared_ptr<QAudioSource>>& audioSources() const { return m_sources; }
    void clear() { m_sources.clear(); }

private:
    explicit QAudioAnchor(QContext& context);

    QContext& m_context;
    std::vector<std::shared_ptr<QAudioSource>> m_sources;
};
