/*
 * Returns the edition's product name, fixed at build time by SORVANE_PRODUCT_NAME.
 */
#include "ProductName.h"

const char* sorvaneProductName() noexcept
{
    return SORVANE_PRODUCT_NAME;
}
