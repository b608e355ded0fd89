/*
 * Adds the component types of the home screen and its popups to the registry passed in, each under
 * a string equal to its class name; the string is a literal, so renaming a class leaves it
 * unchanged.
 */
#include "screens/RegisterHomeComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "screens/HomeViewController.h"
#include "screens/RateUsPopupView.h"
#include "screens/SettingView.h"
#include "screens/ShopCell.h"
#include "screens/ShopView.h"
#include "screens/ShopViewItem.h"
#include "screens/SimpleDialogView.h"

void RegisterHomeComponents(Engine::TypeRegistry& types) {
    types.Add<HomeViewController>("HomeViewController");
    types.Add<ShopView>("ShopView");
    types.Add<ShopViewItem>("ShopViewItem");
    types.Add<ShopCell>("ShopCell");
    types.Add<SettingView>("SettingView");
    types.Add<SimpleDialogView>("SimpleDialogView");
    types.Add<RateUsPopupView>("RateUsPopupView");
}
