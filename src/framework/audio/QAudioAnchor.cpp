/*
 * Keeps the players in the order they were added, so removing the first makes the next one the
 * shared player.
 */
#include "framework/audio/QAudioAnchor.h"

#include <algorithm>

#include "framework/audio/QAudioSource.h"

std::shared_ptr<QAudioSource> QAudioAnchor::addAudioSource() {
    m_sources.push_back(std::make_shared<QAudioSource>(m_context));
    return m_sources.back();
}

void QAudioAnchor::removeAudioSource(const QAudioSource* source) {
    std::erase_if(m_sources, [source](const std::shared_ptr<QAudioSource>& s) { return s.get() == source; });
}
