// A text may be drawn with its number tidied ("Tempo1: 18.066563" as "18.1 s"); the text itself
// stays as written, for whoever reads it.
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using engine::Text;

TEST(TextNumberFormat, TheLastNumberIsDrawnWithItsPlacesAndSuffix) {
    struct Case {
        const char* text;
        int decimals;
        const char* suffix;
        bool numberOnly;
        const char* shown;
    };
    const Case cases[] = {
        {"Tempo1: 18.066563", 1, " s", true, "18.1 s"},
        {"Tempo1: 18.066563", 1, " s", false, "Tempo1: 18.1 s"},
        {"Tempo1: 18.066563", -1, " s", true, "Tempo1: 18.066563"},
        {"Tempo Total: 39.96", 1, " s", true, "40.0 s"},
        {"Tempo2: 10", 2, "", true, "10.00"},
        {"Tempo Total: 125.5", 0, " s", true, "126 s"},
        {"Tempo1: 1e-05", 3, "", true, "0.000"},
        {"Tempo1: 2.5e+03", 0, "", true, "2500"},
        {"Lost -2.25", 1, "", false, "Lost -2.3"},
        {"Reached 7.", 1, "", false, "Reached 7.0."},
        // No time yet: the placeholder alone, or the text as it is.
        {"Tempo1: -", 1, " s", true, "-"},
        {"Tempo1: -", 1, " s", false, "Tempo1: -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text t;
        t.text = c.text;
        t.numberDecimals = c.decimals;
        t.numberSuffix = c.suffix;
        t.numberOnly = c.numberOnly;
        EXPECT_EQ(t.shown(), c.shown);
        EXPECT_EQ(t.text, c.text);
    }
}
