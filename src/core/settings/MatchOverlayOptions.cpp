/*
 * Turns the stored overlay settings into the values the overlay uses. The two hide flags become
 * show flags, and each percentage outside its range falls back to its default.
 */
#include "MatchOverlayOptions.h"

#include "HsConfig.h"

TMatchOverlayOptions TMatchOverlayOptions::FromConfig(const THSConfigVar& config)
{
    TMatchOverlayOptions options;
    options.enabled = config.HS_MatchOverlay;
    options.deck = !config.HS_MatchOverlayHideDeck;
    options.opponent = !config.HS_MatchOverlayHideOpponent;
    options.opacity = Opacity(config.HS_MatchOverlayOpacity);
    options.scale = Scale(config.HS_MatchOverlayScale);
    return options;
}

int TMatchOverlayOptions::Opacity(int stored)
{
    // A missing key reads as -1, which gives 85.
    return stored >= MinOpacity && stored <= MaxOpacity ? stored : DefaultOpacity;
}

int TMatchOverlayOptions::Scale(int stored)
{
    return stored >= MinScale && stored <= MaxScale ? stored : DefaultScale;
}
