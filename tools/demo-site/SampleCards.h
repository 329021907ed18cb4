#pragma once

#include "DemoRecords.h"

#include <QList>

// The built-in card sample used when no card data file is given: 130 invented cards (ten for
// each of the nine classes, forty neutral), with the site's field conventions (rarity texts,
// dust values, types).
class SampleCards
{
public:
    static QList<DemoCard> make();
};
