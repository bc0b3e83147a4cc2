#include "AlgorithmNumber.h"

#include <iostream>

bool AlgorithmNumber::isValidOrReport (long long number)
{
    if (isValid (number))
        return true;

    std::cout << "Value is out of range." << std::endl;
    return false;
}
