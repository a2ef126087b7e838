#include <cstdio>

#include "app/Product.h"

int main()
{
    std::printf("%s\n", velmora::ProductLine());
    return 0;
}
