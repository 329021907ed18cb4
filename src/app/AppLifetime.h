#pragma once

// The whole life of the main program, from the single-instance check to the settings written
// back at the end.
class TAppLifetime
{
public:
    TAppLifetime() = delete;

    static int Run(int argc, char** argv);
    // The application's names, behaviour and the toolkit's Chinese texts. No display name is set: the toolkit would
    // append it to every window caption ("运行提示 — ..."), and the captions are the windows' own.
    static void ConfigureApplication();

    static constexpr const char* InstanceName = "MirvaHsTool_Only_Runing_Single";
    // The pixmap cache's limit: under the size of any panel picture.
    static constexpr int PixmapCacheKB = 256;
};
