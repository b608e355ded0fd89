/*
 * Checks that the driver's "views" command reports the view stack top first, with each entry's
 * path, scene object and visibility, as views are pushed and popped.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "ui/ViewFixture.h"

void AddViewCommands(Driver& driver);

using namespace views_test;
using Json = nlohmann::ordered_json;

namespace {
class DriverViewTest : public ViewFixture {
protected:
    Json Views() {
        Driver driver(*runtime);
        AddViewCommands(driver);
        // The driver is local and made anew for each call; the array is copied out of the
        // temporary parse result before that goes away.
        return Json::parse(driver.Handle(R"({"op":"views"})"))["views"];
    }
};
}  // namespace

TEST_F(DriverViewTest, ListsTheStackTopFirstWithWhatIsShown) {
    WriteData("View/Shop.json", ViewJson("Shop"));
    WriteData("View/Settings.json", ViewJson("Settings"));
    EXPECT_TRUE(Views().empty());

    Stack().Push(Context("Shop"));
    Stack().Push(Context("Settings"));
    Json views = Views();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]["path"], "View/Settings");
    EXPECT_EQ(views[0]["object"], "UIRoot/Settings");
    EXPECT_EQ(views[0]["shown"], true);
    EXPECT_EQ(views[1]["path"], "View/Shop");
    EXPECT_EQ(views[1]["shown"], false) << "the paused view hides itself";

    Stack().Pop();
    // One frame runs after the pop before the list is read again; Shop, hidden until then, must be
    // shown.
    Step();
    views = Views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]["shown"], true);
}
