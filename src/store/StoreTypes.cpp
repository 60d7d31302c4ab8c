/*
 * Registers the store's component classes with the engine, each under a string equal to its class
 * name and with order value 0. ItemConsumable and ItemSkin also name ItemBasic as their base, and
 * it is registered just before them.
 */
#include "store/StoreTypes.h"

#include "store/BtnStoreActions.h"
#include "store/ItemBasic.h"
#include "store/ItemConsumable.h"
#include "store/ItemSkin.h"
#include "store/SkinBolaController.h"
#include "store/Skins.h"
#include "store/SkinsManager.h"

void registerStoreComponents() {
    engine::registerComponent<BtnStoreActions>("BtnStoreActions", 0);
    engine::registerComponent<ItemBasic>("ItemBasic", 0);
    engine::registerComponent<ItemConsumable, ItemBasic>("ItemConsumable", 0);
    engine::registerComponent<ItemSkin, ItemBasic>("ItemSkin", 0);
    engine::registerComponent<SkinsManager>("SkinsManager", 0);
    engine::registerComponent<Skins>("Skins", 0);
    engine::registerComponent<SkinBolaController>("SkinBolaController", 0);
}
