// Tests of the typed definers, the normalised mapping with its curve, the dB
// gain, the step width and the range changes of a parameter.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/base/params/parameter_fixture.h"

TEST(ParameterValueTest, DefinersClampTheDefault) {
    BoundParameter p;
    // Arguments are name, unit, curve, min, max, decimals, default and width; the default 50 is
    // above the maximum 20.
    p->defineNumeric("Level", "", 0, 10, 20, 0, 50, 0);
    EXPECT_EQ(p->getDefault(), 20);
    EXPECT_EQ(p->getValue(), 20);
    // Redefining the same parameter replaces its kind, and each default is pulled into range: -3
    // to 0, 99 to 16, and on/off 5 to 1.
    p->defineUnsavedInteger("Page", 0, 9, -3);
    EXPECT_EQ(p->getValue(), 0);
    p->defineMidiChannel("Channel", 0, 16, 99);
    EXPECT_EQ(p->getValue(), 16);
    p->defineOnOff("Switch", 5);
    EXPECT_EQ(p->getValue(), 1);
}

TEST(ParameterValueTest, DecimalsAreLimitedToEight) {
    BoundParameter p;
    p->defineNumeric("Fine", "", 0, 0, 10, 12, 0, 0);
    // Twelve decimals become 8, and decimalScale is 10 to that power.
    EXPECT_EQ(p->getDecimals(), 8);
    EXPECT_EQ(p.descriptor.decimalScale, 100000000);
    p->defineNote("Key", 0, 12800, 2, 6000);
    EXPECT_EQ(p.descriptor.decimalScale, 100);
    // 6000 divided by the scale 100 gives 60.
    EXPECT_FLOAT_EQ(p->getScaledValue(), 60.0f);
}

TEST(ParameterValueTest, DecibelRangeGainAndMinusInfinity) {
    BoundParameter p;
    p->defineDecibel("Volume", -48, 6, 0, true);
    // -48 dB and 6 dB at 0.2 dB per step are -240 and 30; the extra step -241 stands for minus
    // infinity.
    EXPECT_EQ(p->getMin(), -241);
    EXPECT_EQ(p->getMax(), 30);
    EXPECT_EQ(p->getDefault(), 0);
    EXPECT_FLOAT_EQ(p->getGain(), 1.0f);
    p->setValue(30);
    // Each 6 dB doubles the gain: 30 steps of 0.2 dB give 2.0, and -30 steps give 0.5.
    EXPECT_NEAR(p->getGain(), 2.0f, 1e-5f);
    p->setValue(-30);
    EXPECT_NEAR(p->getGain(), 0.5f, 1e-6f);
    p->setValue(-241);
    EXPECT_EQ(p->getGain(), 0.0f);
    EXPECT_TRUE(p->isInfinite());
    p->defineDecibel("Volume", -48, 6, 0, false);
    // Without minus infinity the lowest step is -48 dB itself, with a small positive gain.
    EXPECT_EQ(p->getMin(), -240);
    EXPECT_FALSE(p.descriptor.flags.test(kFlagMinusInfinity));
    p->setValue(-240);
    EXPECT_GT(p->getGain(), 0.0f);
}

TEST(ParameterValueTest, GainOnlyForDecibelLevels) {
    BoundParameter p;
    p->defineNumeric("Level", "", 0, 0, 100, 0, 30, 0);
    // A numeric parameter has gain 0 whatever its value.
    EXPECT_EQ(p->getGain(), 0.0f);
}

TEST(ParameterValueTest, SetNormalizedLinear) {
    struct Case {
        int min, max;
        float x;
        int expected;
    };
    // The value is min plus x times the span, cut toward zero: -10 + 0.25·10 = -7.5 gives -7; x
    // above 1 or below 0 is clamped, NaN gives the minimum, and a zero span stays at 5.
    const Case cases[] = {
        {0, 100, 0.5f, 50},   {-100, 100, 1.0f, 100}, {-100, 100, 0.0f, -100},
        {-100, 100, 0.5f, 0}, {0, 100, 1.7f, 100},    {0, 100, -2.0f, 0},
        {0, 100, NAN, 0},     {5, 5, 0.7f, 5},        {-10, 0, 0.25f, -7},
    };
    for (const Case& c : cases) {
        BoundParameter p;
        p->defineNumeric("N", "", 0, c.min, c.max, 0, c.min, 0);
        p->setNormalized(c.x);
        EXPECT_EQ(p->getValue(), c.expected) << c.min << ".." << c.max << " at " << c.x;
    }
}

TEST(ParameterValueTest, NormalisedMappingFollowsTheCurve) {
    const float curves[] = {0.0f, 0.005f, 2.0f, -3.0f};
    const int values[] = {0, 1, 10, 50, 99, 100};
    for (float curve : curves) {
        for (int v : values) {
            BoundParameter p;
            p->defineNumeric("N", "", curve, 0, 100, 0, 0, 0);
            p->setValue(v);
            double t = v / 100.0;
            // A curve of magnitude up to 0.01 maps linearly, so 0.005 behaves like 0; otherwise
            // the normalised value is ln(e^c·t − t + 1)/c of the linear fraction t.
            if (std::fabs(curve) > 0.01) t = std::log(std::exp(curve) * t - t + 1) / curve;
            EXPECT_NEAR(p->getNormalized(), t, 1e-5) << "curve " << curve << " value " << v;
            // After setValue the stored normalised value equals a fresh calculation.
            EXPECT_FLOAT_EQ(p->calcNormalized(), p->getNormalized());
            BoundParameter back;
            back->defineNumeric("N", "", curve, 0, 100, 0, 0, 0);
            back->setNormalized(p->getNormalized());
            // The inverse mapping must land on the same integer for every value, despite
            // truncation.
            EXPECT_EQ(back->getValue(), v) << "curve " << curve << " value " << v;
        }
    }
}

TEST(ParameterValueTest, CurvedValueAtHalfWay) {
    BoundParameter p;
    p->defineNumeric("N", "", 2.0f, 0, 100, 0, 0, 0);
    p->setNormalized(0.5f);
    // (e^1 - 1) / (e^2 - 1) = 0.2689: 26.99 truncated.
    EXPECT_EQ(p->getValue(), 26);
}

TEST(ParameterValueTest, StepIsTheFirstStepOfTheRange) {
    BoundParameter p;
    p->defineNumeric("N", "", 0, 0, 100, 0, 40, 0);
    // getStep gives a step slightly above 1/100 upward, and its negative downward, without moving
    // the value.
    EXPECT_NEAR(p->getStep(1), 0.01001f, 1e-7f);
    EXPECT_NEAR(p->getStep(0), -0.01001f, 1e-7f);
    EXPECT_EQ(p->getValue(), 40);
    EXPECT_FLOAT_EQ(p->getNormalized(), 0.4f);
}

TEST(ParameterValueTest, EmptyRangeNormalisesToHalf) {
    BoundParameter p;
    p->defineNumeric("N", "", 0, 3, 3, 0, 3, 0);
    // A zero span gives 0.5 from calcNormalized, while getNormalized stays 0.
    EXPECT_FLOAT_EQ(p->calcNormalized(), 0.5f);
    EXPECT_FLOAT_EQ(p->getNormalized(), 0.0f);
}

TEST(ParameterValueTest, WithoutDescriptorNothingChanges) {
    Parameter_c p;
    // Without a descriptor each setter and definer is ignored, though defineOnOff still returns
    // true.
    p.setValue(5);
    p.setNormalized(1.0f);
    p.setOn(true);
    p.defineNumeric("N", "", 0, 0, 10, 0, 3, 0);
    EXPECT_TRUE(p.defineOnOff("S", 1));
    EXPECT_EQ(p.getValue(), 0);
    EXPECT_FALSE(p.isOn());
    EXPECT_FLOAT_EQ(p.calcNormalized(), 0.5f);
    EXPECT_EQ(p.getStep(1), 0.0f);
    EXPECT_EQ(p.getKind(), 0);
    EXPECT_EQ(p.getItemText(), nullptr);
}

TEST(ParameterValueTest, SetOnSkipsTheRangeCheck) {
    BoundParameter p;
    p->defineNumeric("N", "", 0, 5, 10, 0, 5, 0);
    p->setOn(true);
    // setOn writes 1 even though the minimum is 5; the next setValue clamps again, -50 to 5.
    EXPECT_EQ(p->getValue(), 1);
    EXPECT_TRUE(p->isOn());
    p->setValue(-50);
    EXPECT_EQ(p->getValue(), 5);
}

TEST(ParameterValueTest, SetMaxTakesAPrivateDescriptor) {
    ParameterDescriptor shared;
    Parameter_c a, b;
    a.setDescriptor(&shared);
    a.defineNumeric("N", "", 0, 0, 10, 0, 7, 0);
    b.setDescriptor(&shared);
    a.setValue(8);
    // setMax returns the clamped value; the value 8 and the default 7 both drop to 5.
    EXPECT_EQ(a.setMax(5), 5);
    EXPECT_EQ(a.getValue(), 5);
    EXPECT_EQ(a.getDefault(), 5);
    // b still reads the shared descriptor, so a's change went into a private copy whose
    // sharedSource points back at it.
    EXPECT_EQ(b.getMax(), 10);
    EXPECT_EQ(b.getDefault(), 7);
    EXPECT_EQ(a.getDescriptor()->sharedSource, &shared);
    a.releaseDescriptor();
    EXPECT_EQ(a.getDescriptor(), nullptr);
    // Releasing a private copy leaves a with no descriptor at all, not with the shared one.
    b.releaseDescriptor();  // a shared descriptor stays bound
    EXPECT_EQ(b.getDescriptor(), &shared);
}

TEST(ParameterValueTest, RangeChangesThatDoNothing) {
    BoundParameter p;
    p->defineNumeric("N", "", 0, 0, 10, 0, 7, 0);
    // A maximum below the minimum is ignored, and the value 7 is returned.
    EXPECT_EQ(p->setMax(-1), 7);
    p->setMin(0);
    p->setMin(11);
    p->setDefault(12);
    // Setting the current minimum, a minimum above the maximum or a default above it copies
    // nothing; only a real change takes a private descriptor.
    EXPECT_FALSE(p->getDescriptor()->isPrivateCopy());
    p->setDefault(3);
    EXPECT_EQ(p->getDefault(), 3);
    EXPECT_TRUE(p->getDescriptor()->isPrivateCopy());
}

TEST(ParameterValueTest, SetMinOnAListKeepsItemNames) {
    BoundParameter p;
    p->defineList("Type", "", 0, 3, 2, 0, "AaBbCcDd", nullptr);
    p->setMin(2);
    // Raising the minimum moves the value 0 up to 2, and 2 still names the third item "Cc", so
    // item names stay tied to the original range.
    EXPECT_EQ(p->getValue(), 2);
    char name[Parameter_c::kItemNameLength];
    p->getItemName(name);
    EXPECT_STREQ(name, "Cc");
    p->setMin(1);  // a list never grows downwards
    EXPECT_EQ(p->getMin(), 2);
}

TEST(ParameterValueTest, ACopyOfAPrivateRangeGetsItsOwnPrivateCopy) {
    ParameterDescriptor shared;
    Parameter_c a, b;
    a.setDescriptor(&shared);
    a.defineNumeric("N", "", 0, 0, 10, 0, 7, 0);
    a.setMax(5);
    b.copyFrom(a);
    ASSERT_NE(b.getDescriptor(), a.getDescriptor());
    // The copy holds its own private descriptor, still pointing back at the shared one.
    EXPECT_EQ(b.getDescriptor()->sharedSource, &shared);
    b.setMax(3);
    EXPECT_EQ(a.getMax(), 5);
    EXPECT_EQ(b.getMax(), 3);
    b.copyFrom(a);  // the copy's own private descriptor is replaced, not leaked
    EXPECT_EQ(b.getMax(), 5);
    // Binding the shared descriptor again restores its range of 0 to 10.
    b.setDescriptor(&shared);
    EXPECT_EQ(b.getMax(), 10);
}

// A set holds one parameter per parameter and program slot: hundreds of
// thousands in an open instance.
TEST(ParameterValueTest, AParameterTakesAtMostFortyBytes) {
    EXPECT_LE(sizeof(Parameter_c), 40u);
}

// The text and the float array share one pointer: each replaces the other,
// and a copy takes whichever the source holds.
TEST(ParameterValueTest, ATextAndAFloatArrayReplaceEachOther) {
    ParameterDescriptor shared;
    Parameter_c a;
    a.setDescriptor(&shared);
    a.defineFloatArray("Curve", 4);
    a.setFloat(2, 0.5f);
    Parameter_c b;
    b.copyFrom(a);
    EXPECT_EQ(b.getFloat(2), 0.5f);
    EXPECT_STREQ(b.getText(), "");
    a.defineString("Name", false, false, "abc");
    EXPECT_STREQ(a.getText(), "abc");
    // Defining a text drops the float array.
    EXPECT_EQ(a.getFloatArray(), nullptr);
    b.copyFrom(a);
    EXPECT_STREQ(b.getText(), "abc");
    EXPECT_EQ(b.getFloatArray(), nullptr);
}
