/*
 * Checks the constant tables that AlgorithmTuning builds for the four algorithms, the lookup of a
 * table by a float algorithm number, and how TuningTable reads and sets keys. expectedEntries
 * holds one row per key with one column per algorithm. expectTableHolds picks a column through a
 * pointer-to-member, so a single loop checks any table, and its closing size comparison catches
 * keys the table holds beyond the list. Reads of an absent key are expected to give 0 without
 * adding the key, and the size checks made after such reads confirm this.
 */
#include "engine/algorithms/AlgorithmTuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// One row of expectedEntries: a key and the value expected in each algorithm's table, picked by
// expectTableHolds through a pointer to one of the four float members.
struct Entry
{
    const char* key;
    float hall, room, plate, air;
};

// Every key with its value in each algorithm's table; NAN marks a key the table lacks.
const Entry expectedEntries[] {
    { "decayTime_bottom", 1.2f, 0.5f, 0.8f, 0.2f },
    { "decayTime_top", 40.0f, 2.5f, 40.0f, 1.5f },
    { "decayTime_default", 3.0f, 1.0f, 2.5f, 0.3f },
    { "decay_er_bottom", 0.36f, 0.2f, 0.1f, 0.14f },
    { "decay_er_top", 0.75f, 0.6f, 0.8f, 0.64f },
    { "decay_er_default", 0.375f, 0.24f, 0.32f, 0.256f },
    { "decay_er_incr", 0.001f, 0.001f, 0.001f, 0.001f },
    { "idbv_er_bottom", 8.0f, 4.0f, 14.0f, 3.0f },
    { "idbv_er_top", 24.0f, 18.0f, 27.0f, 11.0f },
    { "idbv_er_default", 7.2f, 5.4f, 0.3f, 3.3f },
    { "idbv_er_incr", 1.0f, 1.0f, 1.0f, 1.0f },
    { "idbv_tl_bottom", 29.0f, 6.0f, 50.0f, 9.0f },
    { "idbv_tl_top", 146.0f, 58.0f, 65.0f, 23.0f },
    { "idbv_tl_default", 21.9f, 8.7f, 8.0f, 3.45f },
    { "idbv_tl_incr", 1.0f, 1.0f, 1.0f, 1.0f },
    { "ddrs_er_bottom", 8.0f, 8.0f, 14.0f, 8.0f },
    { "ddrs_er_top", 18.0f, 22.0f, 27.0f, 23.0f },
    { "ddrs_er_default", 5.4f, 6.6f, 8.1f, 6.9f },
    { "ddrs_er_incr", 1.0f, 1.0f, 1.0f, 1.0f },
    { "ddrs_tl_bottom", 37.0f, 30.0f, 40.0f, 10.0f },
    { "ddrs_tl_top", 101.0f, 80.0f, 80.0f, 45.0f },
    { "ddrs_tl_default", 25.25f, 20.0f, 23.476f, 11.25f },
    { "ddrs_tl_incr", 1.0f, 1.0f, 1.0f, 1.0f },
    { "size_bottom", 10.0f, 2.0f, 1.0f, 3.0f },
    { "size_top", 50.0f, 20.0f, 3.0f, 8.0f },
    { "tilt_default", 0.45f, 0.56f, 0.6f, 0.5f },
    { "dampingIntensity_default", 0.6f, 0.6f, 0.7f, 0.6f },
    { "modulationIntensity_default", 0.1f, 0.1f, 0.1f, 0.33f },
    { "maximumModulationIntensity", 0.03f, 0.03f, 0.015f, 0.1f },
    { "character", NAN, NAN, 0.35f, NAN },
};

// Counts the rows that have a value in this column, so that table.size() == present proves the
// table has no keys beyond the list. For Hall, 29 of the 30 rows are not NaN, so its table must
// hold exactly 29 keys.
void expectTableHolds (const TuningTable& table, float Entry::*column, const char* name)
{
    size_t present = 0;

    for (const auto& entry : expectedEntries)
    {
        const auto expected = entry.*column;
        // The EXPECTs below name neither the table nor the key, so this trace attaches both to any
        // failure in this iteration.
        SCOPED_TRACE (std::string (name) + " " + entry.key);

        // std::isnan is needed here because NaN compares unequal to everything, itself included.
        if (std::isnan (expected))
        {
            EXPECT_FALSE (table.contains (entry.key));
            // The absent key must read as 0.0f. If operator[] inserted it, the size check after
            // the loop would count it as an extra key.
            EXPECT_EQ (table[entry.key], 0.0f);
            continue;
        }

        ++present;
        EXPECT_TRUE (table.contains (entry.key));
        // EXPECT_FLOAT_EQ allows a few units in the last place, so a default that is computed,
        // such as 21.9 for Hall's idbv_tl, still matches its literal here. The next test pins the
        // exact bits.
        EXPECT_FLOAT_EQ (table[entry.key], expected);
    }

    EXPECT_EQ (table.size(), present) << name << " holds a key that is not expected";
}

TEST (AlgorithmTuning, EachTableHoldsItsAlgorithmsConstants)
{
    const AlgorithmTuning tuning;
    expectTableHolds (tuning.table (AlgorithmId::hall), &Entry::hall, "Hall");
    expectTableHolds (tuning.table (AlgorithmId::room), &Entry::room, "Room");
    expectTableHolds (tuning.table (AlgorithmId::plate), &Entry::plate, "Plate");
    expectTableHolds (tuning.table (AlgorithmId::air), &Entry::air, "Air");
    // Hall lacks only character, so it holds 29 keys. Plate holds all 30 rows.
    EXPECT_EQ (tuning.table (AlgorithmId::hall).size(), 29u);
    EXPECT_EQ (tuning.table (AlgorithmId::plate).size(), 30u);
}

TEST (AlgorithmTuning, ComputedDefaultsAreFloatProductsOfTheStoredTop)
{
    const AlgorithmTuning tuning;
    // EXPECT_EQ demands the exact float product of the stored top and its factor, for example
    // 0.75f * 0.5f = 0.375f, not a value rounded from some other computation.
    EXPECT_EQ (tuning.table (AlgorithmId::hall)["decay_er_default"], 0.75f * 0.5f);
    EXPECT_EQ (tuning.table (AlgorithmId::room)["decay_er_default"], 0.6f * 0.4f);
    EXPECT_EQ (tuning.table (AlgorithmId::hall)["idbv_tl_default"], 146.0f * 0.15f);
    EXPECT_EQ (tuning.table (AlgorithmId::air)["ddrs_er_default"], 23.0f * 0.3f);
    EXPECT_EQ (tuning.table (AlgorithmId::plate)["idbv_er_default"], 0.3f) << "a constant of its own, not top x 0.3";
}

TEST (AlgorithmTuning, AlgorithmNumberSelectsTheTableOfThatAlgorithm)
{
    const AlgorithmTuning tuning;
    // The number arrives as a float, as a parameter value would. Addresses are compared, so each
    // number must return the very table object that table(id) gives: 0 Hall, 1 Room, 2 Plate, 3
    // Air.
    EXPECT_EQ (&tuning.tableForAlgorithm (0.0f), &tuning.table (AlgorithmId::hall));
    EXPECT_EQ (&tuning.tableForAlgorithm (1.0f), &tuning.table (AlgorithmId::room));
    EXPECT_EQ (&tuning.tableForAlgorithm (2.0f), &tuning.table (AlgorithmId::plate));
    EXPECT_EQ (&tuning.tableForAlgorithm (3.0f), &tuning.table (AlgorithmId::air));
    EXPECT_EQ (tuning.tableForAlgorithm (2.0f)["size_top"], 3.0f);
    EXPECT_EQ (tuning.tableForAlgorithm (3.0f)["size_top"], 8.0f);
    // std::nextafter (2.0f, 3.0f) is the first float above 2. Plain == against 2 would miss it,
    // yet it must still select Plate.
    EXPECT_EQ (&tuning.tableForAlgorithm (std::nextafter (2.0f, 3.0f)), &tuning.table (AlgorithmId::plate))
        << "matched by the poll's equality test, not by ==";
}

TEST (AlgorithmTuning, NumberOfNoAlgorithmGivesAnEmptyTable)
{
    const AlgorithmTuning tuning;

    // -1 and 4 lie outside 0..3, 0.5 falls between two algorithms, and NaN and infinity match
    // none. Each of them must get a table with no keys.
    for (const auto number : { -1.0f, 0.5f, 4.0f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity() })
    {
        const auto& table = tuning.tableForAlgorithm (number);
        EXPECT_TRUE (table.empty()) << number;
        // Even the empty table answers a read, with 0.
        EXPECT_EQ (table["decayTime_top"], 0.0f) << number;
    }
}

TEST (TuningTable, MissingKeyReadsZeroAndIsNotAdded)
{
    const AlgorithmTuning tuning;
    EXPECT_EQ (tuning.table (AlgorithmId::hall)["character"], 0.0f);
    EXPECT_EQ (tuning.table (AlgorithmId::hall)["Decaytime_top"], 0.0f) << "keys are case-sensitive";
    // Both absent-key reads left the size at 29, so reading through operator[] adds nothing.
    EXPECT_EQ (tuning.table (AlgorithmId::hall).size(), 29u);
}

TEST (TuningTable, SettingAKeyAgainReplacesItsValue)
{
    TuningTable table;
    table.set ("b", 2.0f);
    table.set ("a", 1.0f);
    // Setting b again replaces its value in place. The size stays 2, and a's entry is unaffected
    // by being set between the two writes of b.
    table.set ("b", 3.0f);
    EXPECT_EQ (table.size(), 2u);
    EXPECT_EQ (table["a"], 1.0f);
    EXPECT_EQ (table["b"], 3.0f);
}
} // namespace
