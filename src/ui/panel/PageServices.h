#pragma once

class TAppPaths;
class TCardPictureCache;
class TLoadIndicator;
class TPrompts;
class THsUserLoginManager;
class TSiteUrls;

// What the main panel's pages work with, handed to each page at its construction by the
// program: the session (with the site's class names), the card pictures, the program's folders,
// the site's addresses, the loading and error indicators the panel draws (one object for the
// panel, its pages and any stand-in host of a test) and the prompts the pages put to the member.
// Each of them outlives the pages.
struct TPageServices {
    THsUserLoginManager& session;
    TCardPictureCache& cardCache;
    const TAppPaths& paths;
    const TSiteUrls& urls;
    TLoadIndicator& indicator;
    TPrompts& prompts;
};
