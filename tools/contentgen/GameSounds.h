#pragma once

#include <filesystem>
#include <string>

// The sounds of content/generate/sounds.xml: effects from their recipes and
// the music from its score, written as Ogg Vorbis below `out`.
bool generateSounds(const std::filesystem::path& description, const std::filesystem::path& out);

// A packaged sound decoded as the game decodes it, written as WAV, for
// listening to and for spectrograms (contentgen --wav).
bool writeSoundAsWav(const std::string& in, const std::string& out);
