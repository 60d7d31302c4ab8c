/*
 * Declares the one call that registers the persistence component types.
 */
#pragma once
void registerPersistenceComponents();
