#pragma once

#include "reports/graduation/Certificate.h"
#include "reports/graduation/FormSpots.h"

#include <span>

namespace pelorin::form {

/// The spots of each form of the certificate as it was drawn: the forms with the citizen id in millimetres, the
/// others in 1/96 inch.
std::span<const Spot> CertificateSpots(CertificateForm form);

} // namespace pelorin::form
