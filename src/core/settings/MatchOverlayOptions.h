#pragma once

struct THSConfigVar;

// The overlay's settings as the overlay uses them: the stored percentages checked against
// their ranges (a missing key, an older file or a hand-edited value gives the default).
struct TMatchOverlayOptions {
    static constexpr int MinOpacity = 20;
    static constexpr int MaxOpacity = 100;
    static constexpr int DefaultOpacity = 85;
    static constexpr int MinScale = 70;
    static constexpr int MaxScale = 150;
    static constexpr int DefaultScale = 100;

    bool enabled = false;
    bool deck = true;
    bool opponent = true;
    int opacity = DefaultOpacity; // percent
    int scale = DefaultScale;     // percent

    static TMatchOverlayOptions FromConfig(const THSConfigVar& config);
    static int Opacity(int stored);
    static int Scale(int stored);

    bool operator==(const TMatchOverlayOptions&) const = default;
};
