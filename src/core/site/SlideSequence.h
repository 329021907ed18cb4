#pragma once

// The start window's slide show and headline arithmetic, without any window.
//
// Five slots, 0 to 4. Showing a slot makes it the current index; every tick of the show timer
// first wraps an index past the last slot to 0, shows the current index and then moves one on.
// Because showing sets the index to the slot shown, the slot on show when the timer starts is
// shown once more at the first tick: after loading (slot 1 on show) the ticks show
// 1, 2, 3, 4, 0, 1, ... so slot 1 stays for two periods.
class TSlideSequence
{
public:
    static constexpr int SlotCount = 5;
    static constexpr int IntervalMs = 2200;
    // The slot shown right after the slides have been loaded.
    static constexpr int FirstShown = 1;

    int CurIndex() const { return FCurIndex; }
    // Resets the index (before the first slide is shown).
    void Reset() { FCurIndex = 0; }

    // The slot n is on show; n outside 0..4 is clamped into it.
    void Show(int n);
    // One timer tick: the slot to show now.
    int Tick();

    // The record of the cached list a slot is filled from: the cache holds the slides in the
    // order of the answer and loading keeps it, so that switch n shows the site's n-th slide on
    // every start, as after a fresh download.
    static int CachedRecordForSlot(int slot) { return slot; }

    // Records asked for by the headline request: the whole rows that fit into the list, times
    // its two columns, plus one for the big headline (13 for a list 157 high with rows of 25).
    static int HeadlineCount(int listHeight, int itemHeight);

private:
    int FCurIndex = 0;
};
