/*
 * Keeps the shared list of audio players for the process. The anchor is built on first use and
 * empties its list whenever the context is attached to new services, dropping its share in each
 * player.
 */
#include "framework/audio/QAudioAnchor.h"

#include <algorithm>

#include "framework/audio/QAudioSource.h"
#include "framework/core/QContext.h"

QAudioAnchor& QAudioAnchor::of(QContext& context) {
    static QAudioAnchor anchor(context);
    return anchor;
}

QAudioAnchor::QAudioAnchor(QContext& context) : m_context(context) {
    m_context.onAttach([this] { clear(); });
}

std::shared_ptr<QAudioSource> QAudioAnchor::addAudioSource() {
    m_sources.push_back(std::make_shared<QAudioSource>(m_context));
    return m_sources.back();
}

void QAudioAnchor::removeAudioSource(const QAudioSource* source) {
    std::erase_if(m_sources, [source](const std::shared_ptr<QAudioSource>& s) { return s.get() == source; });
}
