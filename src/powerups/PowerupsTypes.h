/*
 * Declares the single call that registers the power-up and mission components.
 */
#pragma once
void registerPowerupsComponents();
