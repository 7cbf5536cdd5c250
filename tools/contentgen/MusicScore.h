#pragma once

#include <map>
#include <string>
#include <vector>

#include "OggVorbis.h"

// The menu music's score (content/generate/music.txt, its format described
// at the top of that file) and the band that plays it.
struct Score {
    struct Note {
        int step = 0;           // from the start of the song
        int length = 1;         // in steps
        std::vector<int> keys;  // MIDI note numbers: one, or a chord
    };
    struct Hit {
        int step = 0;
        char drum = 'k';
    };
    struct Track {
        float volume = 0.5f;
        float pan = 0;
        std::vector<Note> notes;
        std::vector<Hit> hits;
    };

    float tempo = 120;  // beats a minute, four steps a beat
    int rate = 32000;
    float peak = 0.8f;
    int steps = 0;  // the song's length
    std::map<std::string, Track> tracks;

    double stepSeconds() const { return 60.0 / tempo / 4; }
};

// Reads the score; every problem is a line in `problems` ("line N: ...").
Score parseScore(const std::string& text, std::vector<std::string>& problems);

// The whole song in stereo, exactly `steps` long: what rings on past the
// end is folded onto the start, so that it loops without a seam.
Sound renderScore(const Score& score);
