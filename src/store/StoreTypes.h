#pragma once
// Registers the store's component types.
void registerStoreComponents();
