#include "cart/cart_window_seam.h"

CartWindowSeam& CartWindow()
{
    static CartWindowSeam seam;
    return seam;
}
