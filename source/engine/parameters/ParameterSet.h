#pragma once

class SorvaneParameterHandler;

// Registers the float parameters, in their fixed order, with the handler.
void addFloatParameters (SorvaneParameterHandler& handler);
