// Fractions in spoken and written texts: a point under every locale.
#include <gtest/gtest.h>

#include <QLocale>
#include <cstdio>

#include "NumericLocale.h"
#include "platform/TextUtil.h"

using namespace korvane;

TEST(DecimalText, RoundedAsPrintfWithAPointUnderAGermanLocale) {
    GermanNumbers german;
    if (!german.active()) GTEST_SKIP() << german.why();
    const QLocale before;
    // The default locale belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    char c[32];
    // Proves that the German locale is in force; without the comma here, the points below would
    // show nothing.
    std::snprintf(c, sizeof c, "%.2f", 1.5);
    EXPECT_STREQ(c, "1,50") << "the C library's own formatting follows the locale";
    // printf's rounding: the double's exact value, a tie to even.
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // 2.675 is stored slightly below its written value and gives 2.67. 0.125 is exact, a true tie,
    // and goes to the even 0.12; likewise 2.5 gives 2 and 3.5 gives 4.
    const Case cases[] = {{1.5, 2, "1.50"},        {2.0, 2, "2.00"},     {0.0, 2, "0.00"},   {8.181818, 2, "8.18"},
                          {6.0 / 0.8333, 1, "7.2"}, {2.675, 2, "2.67"},   {0.125, 2, "0.12"}, {-1.25, 1, "-1.2"},
                          {1234567.891, 2, "1234567.89"}, {2.5, 0, "2"}, {3.5, 0, "4"},     {1e-7, 3, "0.000"}};
    for (const Case& k : cases) EXPECT_EQ(DecimalText(k.value, k.decimals), k.text) << k.value;
    QLocale::setDefault(before);
}
