/*
 * Checks that a wired check box announces a toggle twice, first by its identifier alone and then
 * with the new state, and stays silent while unwired.
 */
#include "KQCheckBox.h"
#include "WidgetKitTest.h"

namespace {

using CheckBox = KQTest::HarnessTest_c;

// Brings the wiring methods into public scope, so that a test can cut and restore the connections
// itself.
struct RewirableBox_c : KQCheckBox_c
{
    using KQCheckBox_c::KQCheckBox_c;
    using KQCheckBox_c::UnWireConnections;
    using KQCheckBox_c::WireConnections;
};

TEST_F(CheckBox, NamesItselfAndThenItsStateWhileItIsWired)
{
    RewirableBox_c box("grid", "Show grid", nullptr, "gridBox");
    QStringList heard;
    QObject::connect(&box, qOverload<const KQstr&>(&KQCheckBox_c::SignalToggled),
                     [&](const KQstr& id) { heard << id; });
    QObject::connect(&box, qOverload<const KQstr&, bool>(&KQCheckBox_c::SignalToggled),
                     [&](const KQstr& id, bool on) { heard << id + (on ? " on" : " off"); });
    EXPECT_EQ(box.text(), "Show grid");
    EXPECT_EQ(box.objectName(), "gridBox");
    EXPECT_EQ(KQCheckBox_c("plain", nullptr, nullptr).objectName(), "");

    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
    EXPECT_THAT(heard, testing::ElementsAre("grid", "grid on"));

    heard.clear();
    EXPECT_TRUE(box.UnWireConnections());
    EXPECT_FALSE(box.UnWireConnections());
    // Both changes pass unheard and leave the box checked, so the call after rewiring is a real
    // change and emits.
    box.setChecked(false);
    box.setChecked(true);
    EXPECT_TRUE(box.WireConnections());
    box.setChecked(false);
    EXPECT_THAT(heard, testing::ElementsAre("grid", "grid off"));
}

} // namespace
