/*
 * Keeps the seam in a function-local static, built at the first call.
 */
#include "selection/cart_transfer_seam.h"

CartTransferSeam& CartTransfer()
{
    static CartTransferSeam seam;
    return seam;
}
