#pragma once

class SorvaneParameterHandler;

// Registers the float parameters, in their fixed order, with the handler, then has it create its
// value-tree state. Whoever registers other parameters ("algorithm") does so before.
void initiateParameters (SorvaneParameterHandler& handler);
