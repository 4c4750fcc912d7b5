Attribute VB_Name = "R1234ze"
' R1234ze(E) properties from r1234ze.dll in 64-bit Office: the Declare lines serve any host, the
' worksheet functions are Excel's.
'
' Import this file into a workbook (VBA editor: File > Import File...) and put r1234ze.dll in the
' workbook's folder, or in a folder on PATH. Two worksheet functions, SI units throughout:
'
'   =R1234ZE_T_PH(p, h)        temperature (K) at pressure p (Pa) and enthalpy h (J/kg)
'   =R1234ZE_PT(p, T, "rho")   one member of the state at pressure p (Pa) and temperature T (K):
'                              p x T Ts h rho s Cp mu lambda CpCv n_is c dTglide, or status
'   =R1234ZE_PT(p, T)          the whole state as a row of 15 cells, the status last
'
' They return #NUM! where the library reports no proper answer (a status other than 0 and 501;
' the status itself is always returned), and #VALUE! when r1234ze.dll cannot be loaded.
'
' The Declare lines below make every export of the library callable from VBA code of your own.
' Numbers go by reference, as the library takes them; records come back through the arguments.
'
' 32-bit Office cannot use this library: it calls DLL functions with the stdcall convention, and
' the library is built for 64-bit Windows only, where there is one calling convention.
Option Explicit

Private Declare PtrSafe Function LoadLibraryW Lib "kernel32" (ByVal path As LongPtr) As LongPtr

' ---- Lifecycle of the fluid object: InitialDll before any fluid export, ReleaseDll at the end.
Public Declare PtrSafe Function InitialDll Lib "r1234ze.dll" () As LongPtr
Public Declare PtrSafe Sub ReleaseDll Lib "r1234ze.dll" ()
Public Declare PtrSafe Function createRefrigerant Lib "r1234ze.dll" () As LongPtr
Public Declare PtrSafe Sub destroyRefrigerant Lib "r1234ze.dll" (ByVal fluid As LongPtr)
Public Declare PtrSafe Sub deleteRefrigerant Lib "r1234ze.dll" (ByVal fluid As LongPtr)

' ---- Single properties at (p, x), saturated phases at p, at (p, h), inverse point functions and
' constants. No status: outside the table the values extrapolate.
Public Declare PtrSafe Function T_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function Ts_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function dTsh_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function h_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function rho_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function s_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function Cp_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function lambda_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function mu_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function nu_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function Pr_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function CpCv_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function n_is_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function c_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function dTglide_p Lib "r1234ze.dll" (ByRef p As Double) As Double
Public Declare PtrSafe Function hsl_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function hsv_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function rhosl_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function rhosv_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function ssl_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function ssv_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function Cpsl_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function Cpsv_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function musl_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function musv_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function csl_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function csv_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function lambdasl_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function lambdasv_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function sigma_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function cliq_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function x_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function T_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function Ts_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function dTsh_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function rho_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function s_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function Cp_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function lambda_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function mu_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function nu_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function Pr_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function CpCv_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function n_is_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function c_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function drhodp_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function drhodh_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double) As Double
Public Declare PtrSafe Function p_Tx Lib "r1234ze.dll" (ByRef T As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function p_Tsx Lib "r1234ze.dll" (ByRef Ts As Double, ByRef x As Double) As Double
Public Declare PtrSafe Function h_pT Lib "r1234ze.dll" (ByRef p As Double, ByRef T As Double) As Double
Public Declare PtrSafe Function h_ps Lib "r1234ze.dll" (ByRef p As Double, ByRef s As Double) As Double
Public Declare PtrSafe Function pc Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function pcPseudo Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function pchlPseudo Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function pchvPseudo Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function Tc Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function xilMax Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function MolarMass Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function qbegin Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function qend Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function pbegin Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function pend Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function qinc Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function deltap Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function Tlow Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function Thigh Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function Tbeg Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function Tend Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function Tinc Lib "r1234ze.dll" () As Double

' ---- State records at (p, x): outputs by reference, then the status.
Public Declare PtrSafe Sub computeGenValues2_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef v As Double, ByRef dTsh As Double, ByRef s As Double)
Public Declare PtrSafe Sub computeGenValues_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenDxValues_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatDxValues_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenDpValues_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatDpValues_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenThermalValues_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenTransportValues_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatThermalValues_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatTransportValues_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeConcentration_px Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double)

' ---- Flashes: the state at a given pair. Gen lists: p x T Ts h rho s Cp mu lambda CpCv n_is c
' dTglide, the pair's inputs at their own positions (rho is v in the pairs with v). Sat lists:
' the pair's two inputs, then rhosl ... csv. A marker in p or x means: disregard the record.
Public Declare PtrSafe Sub computeGenValues_pT Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_pT Lib "r1234ze.dll" (ByRef p As Double, ByRef T As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_ph Lib "r1234ze.dll" (ByRef p As Double, ByRef h As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_pv Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_pv Lib "r1234ze.dll" (ByRef p As Double, ByRef v As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_pdTsh Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_pdTsh2 Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_pdTsh Lib "r1234ze.dll" (ByRef p As Double, ByRef dTsh As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_ps Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_ps Lib "r1234ze.dll" (ByRef p As Double, ByRef s As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_Tx Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_Tx Lib "r1234ze.dll" (ByRef T As Double, ByRef x As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_Tsx Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_Tsx Lib "r1234ze.dll" (ByRef Ts As Double, ByRef x As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_hx Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_hx Lib "r1234ze.dll" (ByRef h As Double, ByRef x As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_vx Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_vx Lib "r1234ze.dll" (ByRef v As Double, ByRef x As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_sx Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_sx Lib "r1234ze.dll" (ByRef s As Double, ByRef x As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_TTs Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_TTs Lib "r1234ze.dll" (ByRef T As Double, ByRef Ts As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_Th Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_Th Lib "r1234ze.dll" (ByRef T As Double, ByRef h As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_TdTsh Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_TdTsh2 Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_TdTsh Lib "r1234ze.dll" (ByRef T As Double, ByRef dTsh As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_Ts Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_Ts Lib "r1234ze.dll" (ByRef T As Double, ByRef s As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_Tv Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_Tv Lib "r1234ze.dll" (ByRef T As Double, ByRef v As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_Tsh Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_Tsh Lib "r1234ze.dll" (ByRef Ts As Double, ByRef h As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_Tsv Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_Tsv Lib "r1234ze.dll" (ByRef Ts As Double, ByRef v As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_TsdTsh Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_TsdTsh2 Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_TsdTsh Lib "r1234ze.dll" (ByRef Ts As Double, ByRef dTsh As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_Tss Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_Tss Lib "r1234ze.dll" (ByRef Ts As Double, ByRef s As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_hs Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_hs Lib "r1234ze.dll" (ByRef h As Double, ByRef s As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_hdTsh Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_hdTsh2 Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_hdTsh Lib "r1234ze.dll" (ByRef h As Double, ByRef dTsh As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_sdTsh Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_sdTsh2 Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_sdTsh Lib "r1234ze.dll" (ByRef s As Double, ByRef dTsh As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_vdTsh Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_vdTsh2 Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_vdTsh Lib "r1234ze.dll" (ByRef v As Double, ByRef dTsh As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_vs Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_vs Lib "r1234ze.dll" (ByRef v As Double, ByRef s As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_hv Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_hv Lib "r1234ze.dll" (ByRef h As Double, ByRef v As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_dTshx Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef Ts As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeGenValues_dTshx2 Lib "r1234ze.dll" (ByRef p As Double, ByRef x As Double, ByRef T As Double, ByRef h As Double, ByRef rho As Double, ByRef s As Double, ByRef Cp As Double, ByRef mu As Double, ByRef lambda As Double, ByRef CpCv As Double, ByRef n_is As Double, ByRef c As Double, ByRef dTglide As Double, ByRef dTsh As Double, ByRef status As Long)
Public Declare PtrSafe Sub computeSatValues_dTshx Lib "r1234ze.dll" (ByRef dTsh As Double, ByRef x As Double, ByRef rhosl As Double, ByRef rhosv As Double, ByRef hsl As Double, ByRef hsv As Double, ByRef ssl As Double, ByRef ssv As Double, ByRef Cpsl As Double, ByRef Cpsv As Double, ByRef musl As Double, ByRef musv As Double, ByRef lambdasl As Double, ByRef lambdasv As Double, ByRef sigma As Double, ByRef csl As Double, ByRef csv As Double, ByRef status As Long)

' ---- Identification. Texts need room: pass a String of 200 characters (String$(200, vbNullChar)).
Public Declare PtrSafe Sub getName Lib "r1234ze.dll" (ByVal buffer As String)
Public Declare PtrSafe Sub getVersionInfo Lib "r1234ze.dll" (ByVal buffer As String)
Public Declare PtrSafe Sub getUnitInfo Lib "r1234ze.dll" (ByVal buffer As String)
Public Declare PtrSafe Sub getFldFileInfo Lib "r1234ze.dll" (ByVal buffer As String)
Public Declare PtrSafe Sub getVersion Lib "r1234ze.dll" (ByVal text1 As String, ByVal text2 As String, ByVal text3 As String, ByVal text4 As String, ByVal text5 As String, ByVal text6 As String, ByVal text7 As String)
Public Declare PtrSafe Function FPercentPseudo Lib "r1234ze.dll" () As Double
Public Declare PtrSafe Function getRefComNum Lib "r1234ze.dll" () As Long
Public Declare PtrSafe Sub getRefComposition Lib "r1234ze.dll" (ByVal buffer As String)

' ---- Unit conversions: InitialDll2 before any of them.
Public Declare PtrSafe Function InitialDll2 Lib "r1234ze.dll" () As LongPtr
Public Declare PtrSafe Sub ReleaseDll2 Lib "r1234ze.dll" ()
Public Declare PtrSafe Function createUnit Lib "r1234ze.dll" () As LongPtr
Public Declare PtrSafe Sub deleteUnit Lib "r1234ze.dll" (ByVal units As LongPtr)
Public Declare PtrSafe Function F_to_K Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function K_to_F Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function F_to_C Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function C_to_F Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function K_to_C Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function C_to_K Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function FK_to_R Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function FkPa_to_Pa Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function FPa_to_kPa Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function Mol_to_kg Lib "r1234ze.dll" (ByRef a As Double, ByRef M As Double) As Double
Public Declare PtrSafe Function Rho_Mol_to_kg Lib "r1234ze.dll" (ByRef a As Double, ByRef M As Double) As Double
Public Declare PtrSafe Function FuPas_to_Pas Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function kPa_to_psi Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function psi_to_kPa Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function JPerMol_to_BtuPerlbm Lib "r1234ze.dll" (ByRef a As Double, ByRef M As Double) As Double
Public Declare PtrSafe Function Rho_Mol_to_Btu Lib "r1234ze.dll" (ByRef a As Double, ByRef M As Double) As Double
Public Declare PtrSafe Function JPerMolK_to_BtuPerlbmK Lib "r1234ze.dll" (ByRef a As Double, ByRef M As Double) As Double
Public Declare PtrSafe Function FWPermK_to_BtuPerhrftR Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function FkgPerms_to_lbmPerfthr Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function NPerm_to_lbfPerft Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function FNPerm_to_dynPercm Lib "r1234ze.dll" (ByRef a As Double) As Double
Public Declare PtrSafe Function mPers_to_ftPers Lib "r1234ze.dll" (ByRef a As Double) As Double

' ---- Worksheet functions ----------------------------------------------------------------------

Private fluidReady As Boolean

' Loads r1234ze.dll, from the workbook's folder when it is there (the Declare lines then find the
' loaded DLL), and fills the library's fluid slot, once.
Private Function Ready() As Boolean
    If Not fluidReady Then
        LoadLibraryW StrPtr(ThisWorkbook.Path & "\r1234ze.dll")
        fluidReady = InitialDll() <> 0
    End If
    Ready = fluidReady
End Function

Private Function ProperAnswer(ByVal status As Long) As Boolean
    ProperAnswer = (status = 0 Or status = 501)
End Function

Public Function R1234ZE_T_PH(ByVal p As Double, ByVal h As Double) As Variant
    Dim r(0 To 13) As Double, status As Long
    On Error GoTo NotLoaded
    If Not Ready() Then GoTo NotLoaded
    r(0) = p: r(4) = h
    computeGenValues_ph r(0), r(1), r(2), r(3), r(4), r(5), r(6), r(7), r(8), r(9), r(10), r(11), r(12), r(13), status
    If ProperAnswer(status) Then R1234ZE_T_PH = r(2) Else R1234ZE_T_PH = CVErr(xlErrNum)
    Exit Function
NotLoaded:
    R1234ZE_T_PH = CVErr(xlErrValue)
End Function

Public Function R1234ZE_PT(ByVal p As Double, ByVal T As Double, Optional ByVal member As String = "") As Variant
    Dim names As Variant, r(0 To 13) As Double, status As Long, row(0 To 14) As Variant, i As Long
    On Error GoTo NotLoaded
    If Not Ready() Then GoTo NotLoaded
    r(0) = p: r(2) = T
    computeGenValues_pT r(0), r(1), r(2), r(3), r(4), r(5), r(6), r(7), r(8), r(9), r(10), r(11), r(12), r(13), status
    If member = "" Then
        For i = 0 To 13
            row(i) = r(i)
        Next i
        row(14) = status
        R1234ZE_PT = row
        Exit Function
    End If
    If LCase$(member) = "status" Then R1234ZE_PT = status: Exit Function
    names = Array("p", "x", "t", "ts", "h", "rho", "s", "cp", "mu", "lambda", "cpcv", "n_is", "c", "dtglide")
    For i = 0 To 13
        If LCase$(member) = names(i) Then
            If ProperAnswer(status) Then R1234ZE_PT = r(i) Else R1234ZE_PT = CVErr(xlErrNum)
            Exit Function
        End If
    Next i
    R1234ZE_PT = CVErr(xlErrValue)  ' no such member
    Exit Function
NotLoaded:
    R1234ZE_PT = CVErr(xlErrValue)
End Function
