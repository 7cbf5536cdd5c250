#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/audio/SoundDecoder.h"

// Ogg Vorbis through stb_vorbis, which is compiled in VorbisDecoder.cpp only.
std::optional<DecodedSound> decodeVorbis(const std::vector<uint8_t>& bytes, std::string& problem);
std::unique_ptr<platform::AudioStream> openVorbisStream(std::vector<uint8_t> bytes, std::string& problem);
