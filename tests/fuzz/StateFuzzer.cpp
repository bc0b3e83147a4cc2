// Fuzzes the host's saved state: any bytes a host hands to setStateInformation.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    Fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    Fuzz::restoreBaselineState();
    Fuzz::processor().setStateInformation (data, (int) size);
    Fuzz::checkProcessorIsSound();
    return 0;
}
