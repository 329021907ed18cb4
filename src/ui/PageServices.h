#pragma once

class TAppPaths;
class TCardPictureCache;
class THsUserLoginManager;
class TSiteUrls;

// What the main panel's pages work with, handed to each page at its construction by the
// program: the session (with the site's class names), the card pictures, the program's folders
// and the site's addresses. Each of them outlives the pages.
struct TPageServices {
    THsUserLoginManager& session;
    TCardPictureCache& cardCache;
    const TAppPaths& paths;
    const TSiteUrls& urls;
};
