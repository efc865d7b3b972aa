#include "tools/frequency_display_form.h"

#include "tests/window/generator_fixture.h"

namespace qvx::tools {
namespace {

class FrequencyDisplayTest : public window::testing::GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        display = &program->frequencyDisplay();
    }
    TfrmFrequencyDisplay* display = nullptr;
};

TEST_F(FrequencyDisplayTest, LimeOnBlackWithFontAndHeightFollowingTheWidth) {
    EXPECT_EQ(display->lblDisplay.textColor(), forms::Color::rgb(0, 255, 0));
    EXPECT_EQ(display->lblDisplay.color(), forms::Color::rgb(0, 0, 0));
    const struct {
        int width;
        int mode;
        int points;
        int height;
    } cases[] = {{225, engine::MONO, 25, 90},
                 {225, engine::STEREO, 25, 180},
                 {100, engine::MONO, 11, 60},
                 {224, engine::MONO, 24, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        form->cboChannels.setItemIndex(c.mode);
        display->setClientSize(c.width, 10);
        EXPECT_EQ(display->lblDisplay.font().pointSize, c.points);
        EXPECT_EQ(display->clientHeight(), c.height);
        EXPECT_EQ(display->lblDisplay.bounds(), (forms::Rect{0, 0, c.width, c.height}));
    }
}

TEST_F(FrequencyDisplayTest, MenuShowsAndHidesItAndClosingRemovesTheCheckMark) {
    EXPECT_TRUE(form->dispatchShortcut("Ctrl+D"));
    EXPECT_TRUE(display->visible());
    EXPECT_TRUE(form->menu.FrequencyDisplay1.checked());
    display->setPosition(300, 200);
    EXPECT_TRUE(display->close());
    EXPECT_FALSE(form->menu.FrequencyDisplay1.checked());
    EXPECT_TRUE(form->dispatchShortcut("Ctrl+D"));
    EXPECT_TRUE(display->visible());
    EXPECT_EQ(display->left(), 300);
    EXPECT_TRUE(form->dispatchShortcut("Ctrl+D"));
    EXPECT_FALSE(display->visible());
    EXPECT_FALSE(form->menu.FrequencyDisplay1.checked());
}

}  // namespace
}  // namespace qvx::tools
