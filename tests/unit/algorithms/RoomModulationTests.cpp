#include "engine/rings/TapDiffuser.h"
#include "support/ModulationResidual.h"

#include <gtest/gtest.h>

// The Room's modulation at its default rate and width, as the compact edition fixes it, and
// without any width: the unmodulated Room answers two impulses exactly alike.
TEST (RoomModulation, AtItsDefaultsTheTailChangesAsMeasuredAndWithoutWidthNotAtAll)
{
    for (const auto width : { 0.33f, 0.0f })
    {
        const TapDiffuser::ScopedFixedSeed seed (roomModulationTapSeed);
        EngineDriver subject;
        subject.set ("algorithm", 1.0f);
        subject.set ("mix", 1.0f);
        subject.set ("predelayMs", 0.0f);
        subject.set ("modulationFrequency", 0.5f);
        subject.set ("modulationWidth", width);

        for (const auto& expected : roomDefaultModulationResiduals)
        {
            subject.prepare (expected.sampleRate);
            const auto residualDb = modulationResidualDb (subject, expected.sampleRate);

            if (width > 0.0f)
                EXPECT_NEAR (residualDb, expected.residualDb, 0.1) << expected.sampleRate << " Hz";
            else
                EXPECT_LT (residualDb, -200.0) << expected.sampleRate << " Hz";
        }
    }
}
