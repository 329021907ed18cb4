#pragma once

// The whole life of the main program, from the single-instance check to the settings written
// back at the end.
class TAppLifetime
{
public:
    TAppLifetime() = delete;

    static int Run(int argc, char** argv);

    static constexpr const char* InstanceName = "MirvaHsTool_Only_Runing_Single";
};
