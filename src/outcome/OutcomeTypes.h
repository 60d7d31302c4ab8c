/*
 * Declares the one call that registers the outcome components.
 */
#pragma once
void registerOutcomeComponents();
