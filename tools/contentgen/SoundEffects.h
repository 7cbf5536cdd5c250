#pragma once

#include <cstdint>
#include <string>

#include "OggVorbis.h"

// The game's sound effects, each made by its own recipe from a few
// parameters (content/generate/sounds.xml).
struct EffectParameters {
    std::string recipe;
    int rate = 44100;
    float seconds = 0.5f;
    float pitch = 1;    // scales every frequency of the recipe
    float peak = 0.5f;  // loudest sample after normalising
    // How hard the sound is driven into a soft clip before it is normalised
    // (0: not at all): a louder sound for the same peak, leaving the mix room.
    float drive = 0;
    uint32_t seed = 1;
};

// Empty when the recipe is unknown.
Sound synthesizeEffect(const EffectParameters& p);
bool knownRecipe(const std::string& recipe);
